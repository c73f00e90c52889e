#pragma once
// The run-time error handlers. Exactly one is active at a time: that is the
// try/catch around the operation that may fail. Each reports on the screen,
// waits for the user and tells its caller where to resume; the failed
// operation itself is never continued.

#include <string>

#include "console/runtime_error.h"
#include "core/app.h"

namespace amortix {

// General handler (printer failures during the printed reports): the
// printer prompt with the error and location numbers, then "MAIN-OPT-START";
// the caller enters OPTIONS next.
void HandleGeneralError(App& app, const RuntimeError& error);

// Settings-load handler, before the load reads again: 53, 55 and 62 need
// no answer; 70, 71 and any other number show their screen and wait for a
// line.
void HandleSettingsLoadError(App& app, const RuntimeError& error);
// The screen of the settings-load handler for any error that needs an
// answer (also used when a silent retry keeps failing).
void ReportSettingsLoadError(App& app, const RuntimeError& error);
// The first line of that screen: what went wrong, for the user.
std::string SettingsLoadErrorText(const RuntimeError& error);
// Start-up without the settings file's values: the problem and what is used
// instead, on a cleared screen until a key. Shown once; nothing is retried.
void ReportSettingsNotUsed(App& app, const std::string& problem, const std::string& used);

// Settings-save handler for errors that need an answer (70 and any other):
// the row 23 prompt and its key loop with the F1 hint. True when the user
// asks to save again, false when he gives up with Up or Left.
bool AskToRetrySettingsSave(App& app, const RuntimeError& error);

}  // namespace amortix
