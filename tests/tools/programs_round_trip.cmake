# Runs the three tool programs on one container: list, extract, pack again,
# compare the bytes, render the sheet. Fails on any difference or error.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${DUMP} ${INPUT} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT listing MATCHES "entries +[0-9]+")
  message(FATAL_ERROR "kerulino-dump could not list ${INPUT}: ${rc}")
endif()
execute_process(COMMAND ${DUMP} ${INPUT} --extract ${WORK}/extracted RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kerulino-dump --extract failed: ${rc}")
endif()
execute_process(COMMAND ${PACK} ${WORK}/extracted/manifest.txt ${WORK}/again.kr RESULT_VARIABLE rc
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kerulino-pack failed: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${INPUT} ${WORK}/again.kr RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packing the extracted ${INPUT} gave other bytes")
endif()
execute_process(COMMAND ${SHEET} ${INPUT} ${WORK}/sheet.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/sheet.png)
  message(FATAL_ERROR "kerulino-sheet failed: ${rc}")
endif()
# A manifest naming a missing text table is refused with its name.
file(WRITE ${WORK}/broken.txt "kind creature\nentries 48\nnames nowhere.txt\n")
execute_process(COMMAND ${PACK} ${WORK}/broken.txt ${WORK}/broken.kr RESULT_VARIABLE rc
  ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "broken.txt:3: .*nowhere.txt: cannot open the text table"
   OR EXISTS ${WORK}/broken.kr)
  message(FATAL_ERROR "a missing text table was not refused clearly: ${err}")
endif()
