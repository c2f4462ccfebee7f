# `cpack` in a build folder: the Debian package of the Linux game from a
# native build, the zip of Kerulino.exe from the Windows build. Both hold what
# cmake/Install.cmake lays out.
set(CPACK_PACKAGE_NAME kerulino)
set(CPACK_PACKAGE_VENDOR Rindoma)
set(CPACK_PACKAGE_VERSION 1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop virtual-pet game with a Japanese interface")
set(CPACK_PACKAGE_CONTACT "Rindoma <games@kerulino.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://kerulino.example.org/)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  # The 32-bit build is the main download; the 64-bit one is named for itself.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_PACKAGE_FILE_NAME Kerulino-${CPACK_PACKAGE_VERSION}-win64)
  else()
    set(CPACK_PACKAGE_FILE_NAME Kerulino-${CPACK_PACKAGE_VERSION}-win32)
  endif()
  # Unpacked, everything sits in one folder named for the game.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # Debian keeps the section "games" for programs in /usr/games; this one
  # installs into bin/ like any other program.
  set(CPACK_DEBIAN_PACKAGE_SECTION x11)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The synopsis is the summary above.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"One soft, round creature lives in a round-cornered window on the desktop.
The player trains it, lets it study, praises it and gives it a drink; it
sleeps at night, tires, gets hungry and may run away. Over a twenty-day
life it grows into one of 24 forms and then leaves a letter.")
  # The libraries come from the program itself. The fonts are opened by their
  # installed paths: the scalable gothic draws every text when the bitmap
  # sets (X font packages, which Debian lets nothing depend on) are missing.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-misaki")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-shinonome, xfonts-mplus")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
