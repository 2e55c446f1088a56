# Install rules and the Debian packages: `anamnese` (the app, the tool, the kiosk session) and
# `anamnese-practice-sim` (the stand-in practice for demos and IT, never needed by the app).
# scripts/package builds them from the release build with `cpack -G DEB`.

include(GNUInstallDirs)

set(_packaging "${PROJECT_SOURCE_DIR}/packaging")

install(TARGETS anamnese anamnese-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
install(FILES "${_packaging}/anamnese.desktop" DESTINATION share/applications COMPONENT app)
install(FILES "${_packaging}/anamnese.svg" DESTINATION share/icons/hicolor/scalable/apps
        COMPONENT app)
install(FILES "${_packaging}/anamnese-kiosk.service" DESTINATION lib/systemd/system COMPONENT app)
install(PROGRAMS "${_packaging}/kiosk-session" DESTINATION lib/anamnese COMPONENT app)

# The README's installation section is the package's documentation, so the two never differ.
file(READ "${PROJECT_SOURCE_DIR}/README.md" _readme)
string(REGEX MATCH "\n## Install on a tablet\n.*" _install_section "${_readme}")
string(REGEX REPLACE "^\n(## Install on a tablet\n.*)" "\\1" _install_section "${_install_section}")
string(REGEX REPLACE "\n## .*" "\n" _install_section "${_install_section}")
if(NOT _install_section)
  message(FATAL_ERROR "README.md has no section \"Install on a tablet\" for the package")
endif()
set(_install_doc "${CMAKE_BINARY_DIR}/packaging/install-on-a-tablet.md")
file(WRITE "${_install_doc}" "${_install_section}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/README.md")
install(FILES "${_install_doc}" DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT app)

install(TARGETS practice-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sim)
# The demo server certificates (never the CA keys): a default build of the app trusts the demo
# CA, so a packaged sim on the tablet itself stands in for the practice.
install(FILES "${ANAMNESE_CERT_DIR}/demo-ca.pem" "${ANAMNESE_CERT_DIR}/server.pem"
              "${ANAMNESE_CERT_DIR}/server.key" "${ANAMNESE_CERT_DIR}/wrong-host.pem"
              "${ANAMNESE_CERT_DIR}/wrong-host.key" "${ANAMNESE_CERT_DIR}/other-ca.pem"
              "${ANAMNESE_CERT_DIR}/other-server.pem" "${ANAMNESE_CERT_DIR}/other-server.key"
        DESTINATION share/anamnese-practice-sim/certs COMPONENT sim)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/tests/fixtures/questionnaires/"
        DESTINATION share/anamnese-practice-sim/questionnaires COMPONENT sim
        FILES_MATCHING PATTERN "*.json")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME anamnese)
set(CPACK_PACKAGE_VENDOR "Anamnese")
set(CPACK_PACKAGE_CONTACT "Anamnese developers <anamnese@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app sim)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_APP_PACKAGE_NAME anamnese)
string(CONCAT CPACK_COMPONENT_APP_DESCRIPTION
       "Medical-history questionnaire tablet app for dental practices\n"
       "Patients fill in the practice's questionnaire on a tablet; the answers travel end to\n"
       "end encrypted to the practice. With anamnese-tool and a kiosk session (anamnese-kiosk).")
# Loaded at run time, so no linker dependency names them: the Wayland and X platforms of the
# kiosk compositor, the on-screen keyboard with its QML modules and German word list, the
# compositor itself and the logind session it runs in, and a font to draw the texts with.
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS
    "qt6-wayland, qt6-virtualkeyboard-plugin, qml6-module-qtquick-virtualkeyboard, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qt-labs-folderlistmodel, hunspell-de-de, cage, xwayland, libpam-systemd, fonts-dejavu-core, passwd")
set(CPACK_DEBIAN_APP_PACKAGE_CONTROL_EXTRA
    "${_packaging}/debian/postinst;${_packaging}/debian/prerm;${_packaging}/debian/postrm")

set(CPACK_DEBIAN_SIM_PACKAGE_NAME anamnese-practice-sim)
string(CONCAT CPACK_COMPONENT_SIM_DESCRIPTION
       "Stand-in practice for the Anamnese app: demos and IT checks\n"
       "practice-sim answers the app's messaging-platform and practice-server requests on\n"
       "127.0.0.1 from a SQLite database of demo data, with switches that inject faults.")
set(CPACK_DEBIAN_SIM_PACKAGE_DEPENDS "libqt6sql6-sqlite")

include(CPack)
