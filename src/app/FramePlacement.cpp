/*
 * Clamps the window's size first, since the position's limits are worked out from the corrected
 * size.
 */
#include "app/FramePlacement.h"

void FramePlacement::Correct(int workWidth, int workHeight) {
    if (width > workWidth) width = workWidth;
    if (width < 204) width = 204;
    if (height > workHeight) height = workHeight;
    if (height < 122) height = 122;
    // Work width 150 leaves width 204 and x at most -54, which the next line lifts to 0.
    if (x > workWidth - width) x = workWidth - width;
    if (x < 0) x = 0;
    if (y > workHeight - height) y = workHeight - height;
    if (y < 0) y = 0;
}
