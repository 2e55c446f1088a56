# Targets that must stay free of Qt Gui and Qt Widgets (pure logic, usable by the tool, the
# simulator and the fuzz targets without a display). anamnese_widget_free(target) checks, once
# every directory is configured, that nothing the target links, directly or through its
# dependencies, is Qt6::Gui or Qt6::Widgets, and stops the configuration when it is.

set(ANAMNESE_FORBIDDEN_IN_WIDGET_FREE Qt6::Gui Qt6::Widgets Qt::Gui Qt::Widgets)

# Library names as they appear in LINK_LIBRARIES / INTERFACE_LINK_LIBRARIES, with the
# generator expressions CMake itself adds for static libraries unwrapped. Any other generator
# expression is kept whole so that a conditional forbidden dependency still shows up by name.
function(_anamnese_link_names out target)
  set(names "")
  foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libs ${target} ${prop})
    if(NOT libs)
      continue()
    endif()
    foreach(lib IN LISTS libs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      # Links made from another directory come wrapped in ::@(dir) ... ::@ markers.
      string(REGEX REPLACE "^::@(\\(.*\\))?$" "" lib "${lib}")
      if(lib STREQUAL "")
        continue()
      endif()
      list(APPEND names "${lib}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(_anamnese_check_widget_free target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "anamnese_widget_free: no target named ${target}")
  endif()
  # Breadth-first over the link graph; path_<key> remembers how a name was reached.
  set(queue ${target})
  set(seen ${target})
  string(MAKE_C_IDENTIFIER "${target}" key)
  set(path_${key} ${target})
  while(queue)
    list(POP_FRONT queue current)
    string(MAKE_C_IDENTIFIER "${current}" current_key)
    _anamnese_link_names(deps ${current})
    foreach(dep IN LISTS deps)
      if(TARGET ${dep})
        get_target_property(aliased ${dep} ALIASED_TARGET)
        if(aliased)
          set(dep ${aliased})
        endif()
      endif()
      if(dep IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${dep})
      string(MAKE_C_IDENTIFIER "${dep}" key)
      set(path_${key} "${path_${current_key}} -> ${dep}")
      foreach(forbidden IN LISTS ANAMNESE_FORBIDDEN_IN_WIDGET_FREE)
        if(dep STREQUAL forbidden OR dep MATCHES "(^|[^A-Za-z0-9_])${forbidden}([^A-Za-z0-9_]|$)"
           OR dep MATCHES "libQt6(Gui|Widgets)[.]")
          message(FATAL_ERROR
            "${target} must stay free of Qt Gui and Qt Widgets, but it links ${forbidden}:\n"
            "  ${path_${key}}\n"
            "Move the widget code to a ui target or drop the dependency.")
        endif()
      endforeach()
      if(TARGET ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
endfunction()

# The check runs at the end of the top-level configuration so that links added after the
# call (in another directory, for instance) are seen as well.
function(anamnese_widget_free target)
  set_property(GLOBAL APPEND PROPERTY ANAMNESE_WIDGET_FREE_TARGETS ${target})
  # Deferred arguments are expanded when the call runs, so the name is baked in here.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL _anamnese_check_widget_free \"${target}\")")
endfunction()
