// One dialog class for each kind of wait that shows one.
#include "play/MakeDialog.h"

#include "play/EnemyDialog.h"
#include "play/ListDialog.h"
#include "play/MemberDialog.h"
#include "play/MessageDialog.h"
#include "play/SequenceDialog.h"
#include "play/TextInputDialog.h"

std::unique_ptr<Dialog> MakeDialog(const RunWait& w, std::vector<std::string> question) {
  switch (w.What) {
    case WaitKind::Message: return std::make_unique<MessageDialog>(w.Text);
    case WaitKind::TextInput: return std::make_unique<TextInputDialog>(w.Text, w.DefaultText);
    case WaitKind::UserList: return std::make_unique<ListDialog>(std::move(question));
    case WaitKind::MemberChoice: return std::make_unique<MemberDialog>();
    case WaitKind::EnemyChoice: return std::make_unique<EnemyDialog>();
    case WaitKind::Sequence: return std::make_unique<SequenceDialog>(w.Duration);
    default: return nullptr;
  }
}
