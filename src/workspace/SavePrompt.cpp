// AskSaveChanges.
#include "workspace/SavePrompt.h"

#include "workspace/Editor.h"

// An empty body: the call returns at once and changes nothing.
void AskSaveChanges(Editor&, bool) {}
