# `cpack` in a build folder: the Debian packages of the Linux game from a
# native build, the zip of Kerulino.exe from the Windows build. They hold
# what cmake/Install.cmake lays out.
#
# The Debian changelog is the one record of the version and the release
# time: the package's version is its top entry's, and the archives' file
# times are that entry's date (SOURCE_DATE_EPOCH), so that packing the same
# build again gives the same bytes.
set(_changelog ${PROJECT_SOURCE_DIR}/packaging/linux/changelog)
file(STRINGS ${_changelog} _top LIMIT_COUNT 1)
string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" _deb_version "${_top}")
string(REGEX MATCH "^[^-]+" _upstream_version "${_deb_version}")
string(REGEX MATCH "-.+$" _deb_revision "${_deb_version}")
string(SUBSTRING "${_deb_revision}" 1 -1 _deb_revision)
file(STRINGS ${_changelog} _trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^.*>  " "" _release_date "${_trailer}")
execute_process(COMMAND date -u -d "${_release_date}" +%s OUTPUT_VARIABLE KERULINO_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_changelog})

set(CPACK_PACKAGE_NAME kerulino)
set(CPACK_PACKAGE_VENDOR Rindoma)
set(CPACK_PACKAGE_VERSION ${_upstream_version})
set(CPACK_PACKAGE_CONTACT "Rindoma <games@kerulino.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://kerulino.example.org/)
set(CPACK_STRIP_FILES ON)
# Read by cpack when it runs: the release time, unless the caller set one.
set(_cpack_project ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
file(WRITE ${_cpack_project}
"if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${KERULINO_RELEASE_EPOCH})
endif()
")
set(CPACK_PROJECT_CONFIG_FILE ${_cpack_project})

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
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${_deb_revision})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

  # Two packages, as Debian packs a game whose data outweigh its program:
  # kerulino, the program for one architecture, and kerulino-data, the
  # data every architecture shares (lintian's arch-dep-package-has-big-usr-share).
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL game data)
  set(CPACK_COMPONENTS_GROUPING IGNORE)
  set(CPACK_COMPONENT_GAME_DEPENDS data)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

  # Debian policy 11.11: games live in /usr/games, in section games.
  set(CPACK_DEBIAN_GAME_PACKAGE_NAME kerulino)
  set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
  # Each description's first line is its package's synopsis (no common
  # CPACK_PACKAGE_DESCRIPTION_SUMMARY, which cpack would put before both).
  set(CPACK_DEBIAN_GAME_DESCRIPTION
"small desktop virtual-pet game with a Japanese interface
One soft, round creature lives in a round-cornered window on the desktop.
The player trains it, lets it study, praises it and gives it a drink; it
sleeps at night, tires, gets hungry and may run away. Over a twenty-day
life it grows into one of 24 forms and then leaves a letter.")
  # The libraries come from the program itself. The fonts are opened by their
  # installed paths: the scalable gothic draws every text when the bitmap
  # sets (X font packages, which Debian lets nothing depend on) are missing.
  set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
  # FreeType is loaded only for the scalable gothic, so no link names it.
  set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-misaki, libfreetype6")
  set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "xfonts-shinonome, xfonts-mplus")

  set(CPACK_DEBIAN_DATA_PACKAGE_NAME kerulino-data)
  set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
  set(CPACK_DEBIAN_DATA_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_DATA_DESCRIPTION
"data for the desktop virtual-pet game kerulino
The pictures, the creature's animations and the texts of the game kerulino,
the same on every architecture.")
  # The data lay in the kerulino package before they had one of their own.
  set(CPACK_DEBIAN_DATA_PACKAGE_REPLACES "kerulino (<< 1.0-1)")
  set(CPACK_DEBIAN_DATA_PACKAGE_BREAKS "kerulino (<< 1.0-1)")
endif()

include(CPack)

# `kerulino --version` tells the same version.
if(TARGET kerulino AND NOT WIN32)
  target_compile_definitions(kerulino PRIVATE KERULINO_VERSION="${_upstream_version}")
endif()
