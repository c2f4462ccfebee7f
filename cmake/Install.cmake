# What `cmake --install` lays out.
#   Linux, by Debian's rules for games: the program in games/, the four data
#   files in share/kerulino/, the desktop entry, the hicolor icons and the
#   AppStream metainfo (all named by the application's id), the manual page
#   and the documents Debian asks for. The program finds its data from its
#   own folder (app/file_places.h). Two components, one package each: "game"
#   (the program and what describes it) and "data" (what every architecture
#   shares).
#   Windows: Kerulino.exe, the four data files and the Japanese readme side by
#   side, as the player unpacks them from the zip.
include(GNUInstallDirs)

set(KERULINO_APP_ID org.example.kerulino)
set(_data_files ${KERULINO_GAME_DIR}/Frame.kr ${KERULINO_GAME_DIR}/Button.kr
                ${KERULINO_GAME_DIR}/Pelko.kr ${KERULINO_GAME_DIR}/Back.bmp)
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)

if(WIN32)
  # The readme in the code page the game itself uses, with Windows line ends.
  set(_readme ${CMAKE_BINARY_DIR}/packaging/readme.txt)
  add_custom_command(OUTPUT ${_readme}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "iconv -f UTF-8 -t CP932 \"$0\" | sed 's/$/\\r/' > \"$1\"" ${_packaging}/windows/readme.txt ${_readme}
    DEPENDS ${_packaging}/windows/readme.txt
    COMMENT "Converting the readme to Shift-JIS" VERBATIM)
  add_custom_target(kerulino_readme ALL DEPENDS ${_readme})
  install(TARGETS kerulino RUNTIME DESTINATION .)
  install(FILES ${_data_files} ${_readme} DESTINATION .)
  return()
endif()

set(KERULINO_INSTALL_GAMESDIR games)
install(TARGETS kerulino RUNTIME DESTINATION ${KERULINO_INSTALL_GAMESDIR} COMPONENT game)
# A stripped install (cpack's) also drops the compiler's notes, as Debian's
# own stripping does.
if(CMAKE_STRIP)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KERULINO_INSTALL_GAMESDIR}/kerulino\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT game)
endif()
install(FILES ${_data_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/kerulino COMPONENT data)
install(FILES ${_packaging}/linux/${KERULINO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${_packaging}/linux/${KERULINO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)

# The theme's icons: the drawn 16, 32 and 48 pixel icons as they are, the
# larger sizes enlarged pixel for pixel from the 32-pixel one.
find_package(PNG REQUIRED)
add_executable(kerulino-scale-icon ${_packaging}/scale_icon.cpp)
target_compile_options(kerulino-scale-icon PRIVATE ${KERULINO_WARNINGS})
target_link_libraries(kerulino-scale-icon PRIVATE PNG::PNG)
set(_icon_dir ${CMAKE_BINARY_DIR}/packaging/icons)
set(_icons)
foreach(size 16 32 48 64 128 256)
  if(size EQUAL 48)
    set(_from ${CMAKE_BINARY_DIR}/generated/icon48.png)
    set(_factor 1)
  elseif(size EQUAL 16)
    set(_from ${CMAKE_BINARY_DIR}/generated/icon110.png)
    set(_factor 1)
  else()
    set(_from ${CMAKE_BINARY_DIR}/generated/icon108.png)
    math(EXPR _factor "${size} / 32")
  endif()
  set(_png ${_icon_dir}/${size}x${size}/${KERULINO_APP_ID}.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_icon_dir}/${size}x${size}
    COMMAND kerulino-scale-icon ${_from} ${_factor} ${_png}
    DEPENDS kerulino-scale-icon ${_from}
    COMMENT "Icon at ${size} pixels")
  list(APPEND _icons ${_png})
  install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
add_custom_target(kerulino_icons ALL DEPENDS ${_icons})
if(TARGET kerulino_data)
  add_dependencies(kerulino_icons kerulino_data)
endif()

# The manual page, and the copyright file and changelog Debian asks for in
# each package's documents.
set(_doc_dir ${CMAKE_BINARY_DIR}/packaging/doc)
set(_docs)
foreach(doc changelog kerulino.6)
  add_custom_command(OUTPUT ${_doc_dir}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_doc_dir}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${_packaging}/linux/${doc} ${_doc_dir}/${doc}.gz
    DEPENDS ${_packaging}/linux/${doc}
    COMMENT "Compressing ${doc}" VERBATIM)
  list(APPEND _docs ${_doc_dir}/${doc}.gz)
endforeach()
add_custom_target(kerulino_docs ALL DEPENDS ${_docs})
# The version carries a Debian revision: the changelog is Debian's.
foreach(package_component kerulino:game kerulino-data:data)
  string(REPLACE ":" ";" package_component ${package_component})
  list(GET package_component 0 _package)
  list(GET package_component 1 _component)
  install(FILES ${_packaging}/linux/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${_package}
          COMPONENT ${_component})
  install(FILES ${_doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${_package}
          RENAME changelog.Debian.gz COMPONENT ${_component})
endforeach()
install(FILES ${_doc_dir}/kerulino.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
