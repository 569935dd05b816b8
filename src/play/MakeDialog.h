// The dialog a run's wait asks for.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "play/Dialog.h"
#include "script/ScriptRun.h"

// Null for the waits that are no dialog (an effect, a fight, none). question: the last page of a
// message answered just before, which a list shows above itself.
std::unique_ptr<Dialog> MakeDialog(const RunWait& w, std::vector<std::string> question = {});
