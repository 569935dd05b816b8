// The dialog a run's wait asks for.
#pragma once
#include <memory>

#include "play/Dialog.h"
#include "script/ScriptRun.h"

// Null for the waits that are no dialog (an effect, a fight, none).
std::unique_ptr<Dialog> MakeDialog(const RunWait& w);
