# The portable layer's copy of the program's dialog templates.
if(NOT WIN32)
  kerulino_library(kerulino_resources_portable ${CMAKE_CURRENT_LIST_DIR}/dialog_templates.cpp)
  target_link_libraries(kerulino_resources_portable PUBLIC kerulino_platform)
endif()
