# Installs the build to a fresh prefix and runs the installed copy headless
# from a folder without content: it must find its own installed content.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})\n${out}\n${err}")
endif()
foreach(file bin/fennimar share/fennimar/content/app.json share/fennimar/content/shell.json
    share/fennimar/content/Brisvane.json share/fennimar/content/kelvarn/level1.json
    share/applications/fennimar.desktop share/icons/hicolor/scalable/apps/fennimar.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/fennimar.desktop entry)
foreach(line "Exec=fennimar" "Icon=fennimar" "Type=Application")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry has no ${line}")
  endif()
endforeach()

set(app ${PREFIX}/bin/fennimar)
execute_process(COMMAND ${app} --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^fennimar [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version: ${rc} \"${out}\"")
endif()
execute_process(COMMAND ${app} --headless --trace --seed 1 --frames 200 WORKING_DIRECTORY ${PREFIX}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "load shell.json ok" OR NOT out MATCHES "end frames")
  message(FATAL_ERROR "the installed app did not run (${rc})\n${err}\n${out}")
endif()
# The content it read is the installed one: a start movie named only there.
file(WRITE ${PREFIX}/share/fennimar/content/app.json "{ \"startMovie\": \"installed-only\" }")
execute_process(COMMAND ${app} --headless --frames 1 WORKING_DIRECTORY ${PREFIX}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT err MATCHES "installed-only")
  message(FATAL_ERROR "the installed app did not read its installed content (${rc})\n${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
