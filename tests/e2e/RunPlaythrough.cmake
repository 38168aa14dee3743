# Runs the app headless on the playthrough script and checks its trace.
if(NOT DEFINED SEED)
  set(SEED 1)
endif()
execute_process(
  COMMAND ${APP} --headless --trace --seed ${SEED} --content ${CONTENT} --input ${SCRIPT} --frames 20000
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app exited with ${rc}\n${err}\n${out}")
endif()
foreach(expected
    "screen YouWin_Brisvane" "screen YouWin_Kelvarn"
    "debug Brisvane.json" "debug Kelvarn.json"
    "request pickMeFrWindow" "request wantEndSeeds" "request wantJuiceGlass" "reward check no" "Do you realy want to exit?" "dialog answered \"YES!\"" "end quit")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the trace has no \"${expected}\"\n${err}\n${out}")
  endif()
endforeach()
# Every level, six and four, ends won through its own box and Next, and none
# is lost.
string(REGEX MATCHALL "\n[0-9]+ endLevel 1\n" won "\n${out}")
list(LENGTH won wonCount)
string(FIND "${out}" " endLevel 0" lost)
if(NOT wonCount EQUAL 10 OR NOT lost EQUAL -1)
  message(FATAL_ERROR "${wonCount} levels ended won (10 expected), a level lost: ${lost}\n${out}")
endif()
