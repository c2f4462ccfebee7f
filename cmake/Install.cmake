# What `cmake --install` lays out.
#   Linux: the program in bin/, the four data files in share/kerulino/, the
#   desktop entry, the hicolor icons and the AppStream metainfo; the program
#   finds its data from bin/ (app/file_places.h).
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

install(TARGETS kerulino RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_data_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/kerulino)
install(FILES ${_packaging}/linux/${KERULINO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_packaging}/linux/${KERULINO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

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
  set(_png ${_icon_dir}/${size}x${size}/kerulino.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_icon_dir}/${size}x${size}
    COMMAND kerulino-scale-icon ${_from} ${_factor} ${_png}
    DEPENDS kerulino-scale-icon ${_from}
    COMMENT "Icon at ${size} pixels")
  list(APPEND _icons ${_png})
  install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(kerulino_icons ALL DEPENDS ${_icons})
if(TARGET kerulino_data)
  add_dependencies(kerulino_icons kerulino_data)
endif()

# The manual page, and the copyright file and changelog Debian asks for.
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
install(FILES ${_packaging}/linux/copyright ${_doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kerulino)
install(FILES ${_doc_dir}/kerulino.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
