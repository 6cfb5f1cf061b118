# The tests that need a real X server run under xvfb-run and drive the window with xdotool.
# QUENLARK_ON_REAL_X is the command that starts what follows it on a fresh virtual screen; it is
# empty when either tool is missing, and those tests are then not made.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(XVFB_RUN AND XDOTOOL)
    set(QUENLARK_ON_REAL_X ${XVFB_RUN} -a -s "-screen 0 1024x768x24")
else()
    set(QUENLARK_ON_REAL_X "")
endif()
