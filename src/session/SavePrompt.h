// AskSaveChanges: the save question for the asset of the current mode.
#pragma once

struct Editor;

// With force False asks only when Modified is True; with force True always asks (when there is
// an asset to save). On Yes the asset is saved; Modified becomes False only when the save
// succeeded. Returns false exactly when the user asked for the save and it failed, so that a
// caller about to drop the asset can keep it instead; true otherwise (saved, not asked, No).
bool AskSaveChanges(Editor& e, bool force);
