# One play-through script run with the asset log and the draw log:
# cmake -DGAME=.. -DSCRIPT=.. -DOUT=.. -DDRAWN=.. -P record.cmake. A script
# that fails still leaves its records (the script tests report the failure);
# its output is kept beside the record.
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --asset-log ${OUT} --draw-log ${DRAWN}
                RESULT_VARIABLE code OUTPUT_FILE ${OUT}.out ERROR_FILE ${OUT}.out)
if(NOT code EQUAL 0)
  message(WARNING "scene assets: ${SCRIPT} ended with ${code} (see ${OUT}.out); its record is partial")
endif()
foreach(f ${OUT} ${DRAWN})
  if(NOT EXISTS ${f})
    file(WRITE ${f} "")
  endif()
endforeach()
