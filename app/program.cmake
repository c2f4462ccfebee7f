# Start-up, the main window and its controls, and the game program itself.
kerulino_library(kerulino_app
  ${CMAKE_CURRENT_SOURCE_DIR}/command_hints.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/main_controls.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/main_window.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/startup.cpp)
foreach(lib kerulino_shell_io kerulino_creature kerulino_media kerulino_controls
            kerulino_dialogs kerulino_life kerulino_platform)
  if(TARGET ${lib})
    target_link_libraries(kerulino_app PUBLIC ${lib})
  endif()
endforeach()
