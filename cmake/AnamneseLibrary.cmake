# One static library per source folder, named after the folder. Sources are picked up by
# glob so that adding a file needs no CMake edit; CONFIGURE_DEPENDS re-globs on each build.
function(anamnese_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_SOURCES;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.h)
  # main.cpp of a folder belongs to its executable, never to the library.
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  # A subfolder with a CMakeLists.txt of its own is a library of its own (platform/ui beside
  # the widget-free platform core, for instance).
  file(GLOB subfolders LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(sub IN LISTS subfolders)
    if(IS_DIRECTORY ${sub} AND EXISTS ${sub}/CMakeLists.txt)
      list(FILTER sources EXCLUDE REGEX "^${sub}/")
    endif()
  endforeach()
  # Files another library of the same folder builds.
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  add_library(${name} STATIC ${sources} ${ARG_EXTRA_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()
