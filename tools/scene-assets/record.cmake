# One play-through script run with the asset log: cmake -DGAME=.. -DSCRIPT=..
# -DOUT=.. -P record.cmake. A script that fails still leaves its record (the
# script tests report the failure); its output is kept beside the record.
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --asset-log ${OUT}
                RESULT_VARIABLE code OUTPUT_FILE ${OUT}.out ERROR_FILE ${OUT}.out)
if(NOT code EQUAL 0)
  message(WARNING "scene assets: ${SCRIPT} ended with ${code} (see ${OUT}.out); its record is partial")
endif()
if(NOT EXISTS ${OUT})
  file(WRITE ${OUT} "")
endif()
