// AskSaveChanges: the save question for the asset of the current mode.
#pragma once

struct Editor;

void AskSaveChanges(Editor& e, bool force);
