#pragma once

#include <functional>

#include "engine/CoreTexts.h"
#include "platform/WriteFailure.h"

class QWidget;

// How every window writes a file the user asked for: under the wait cursor, and a failure told
// in a box over parent whose details are the failure in texts' words.
namespace SaveReport {

// Runs write with the wait cursor shown; when it failed, shows string 160 with the failure as
// its details and returns false.
bool Write(QWidget* parent, const CoreTexts& texts, const std::function<WriteFailure()>& write);

}  // namespace SaveReport
