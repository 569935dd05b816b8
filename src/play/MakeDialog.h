// The dialog a run's wait asks for.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "play/Dialog.h"
#include "script/RunWait.h"

// Null for the waits that are no dialog (an effect, a fight, none). question: the last page of a
// message answered just before, which a list shows above itself.
std::unique_ptr<Dialog> MakeDialog(const RunWait& w, std::vector<std::string> question = {});

// The kind of a wait a save slot stored by its number: the game's own kinds up to GameOver and
// the kinds of the dialogs listed in MakeDialog.cpp; nothing for another number.
std::optional<WaitKind> StoredWaitKind(int number);
