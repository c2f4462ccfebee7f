# Data-file opening, message boxes and the program-wide window state: the part
# of the shell that lower layers use too.
kerulino_library(kerulino_shell_io
  ${CMAKE_CURRENT_SOURCE_DIR}/data_file.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/message_boxes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/program_state.cpp)
target_link_libraries(kerulino_shell_io PUBLIC kerulino_platform)
# The program's file name as the missing-file warning gives it.
if(WIN32)
  target_compile_definitions(kerulino_shell_io PRIVATE KERULINO_PROGRAM_NAME="Kerulino.exe")
else()
  target_compile_definitions(kerulino_shell_io PRIVATE KERULINO_PROGRAM_NAME="kerulino")
endif()
