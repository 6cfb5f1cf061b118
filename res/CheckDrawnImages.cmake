# Fails unless the drawing script, run now, makes exactly the committed hand-drawn images, so an
# edit of the script is never left without its images.
# Run with -DPYTHON=... -DSCRIPT=draw_images.py -DRES_DIR=<res folder> -DOUT_DIR=<scratch folder>

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" --no-svg --out "${OUT_DIR}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The drawing script failed: ${result}")
endif()

file(GLOB_RECURSE drawn RELATIVE "${OUT_DIR}" "${OUT_DIR}/*")
if(NOT drawn)
    message(FATAL_ERROR "The drawing script drew nothing into ${OUT_DIR}")
endif()
set(stale "")
foreach(file IN LISTS drawn)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/${file}"
                            "${RES_DIR}/${file}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        list(APPEND stale "${file}")
    endif()
endforeach()
if(stale)
    list(JOIN stale "\n  " stale_text)
    message(FATAL_ERROR "These images differ from what scripts/draw_images.py draws; run it and "
                        "commit the result:\n  ${stale_text}")
endif()
