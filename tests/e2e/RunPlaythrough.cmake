# Runs the app headless on the playthrough script and checks its trace.
execute_process(
  COMMAND ${APP} --headless --trace --seed 1 --content ${CONTENT} --input ${SCRIPT} --frames 20000
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app exited with ${rc}\n${err}\n${out}")
endif()
foreach(expected
    "screen YouWin_Brisvane" "screen YouWin_Kelvarn"
    "debug Brisvane.json" "debug Kelvarn.json"
    "request pickMeFrWindow" "reward check no" "Do you realy want to exit?" "dialog answered \"YES!\"" "end quit")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the trace has no \"${expected}\"\n${err}\n${out}")
  endif()
endforeach()
