// The dialogs made from a run's wait, one line each.
#include "play/MakeDialog.h"

#include <span>
#include <type_traits>

#include "play/EnemyDialog.h"
#include "play/ListDialog.h"
#include "play/MemberDialog.h"
#include "play/MessageDialog.h"
#include "play/SequenceDialog.h"
#include "play/TextInputDialog.h"

namespace {

using Question = std::vector<std::string>;
struct DialogEntry {
  WaitKind kind;
  std::unique_ptr<Dialog> (*make)(const RunWait& w, Question& question);
};

// A dialog that declares its kind as kKind and is made from the wait, or from nothing.
template <typename D>
constexpr DialogEntry Entry() {
  return {D::kKind, [](const RunWait& w, Question&) -> std::unique_ptr<Dialog> {
            if constexpr (std::is_constructible_v<D, const RunWait&>)
              return std::make_unique<D>(w);
            else
              return std::make_unique<D>();
          }};
}

// A list, not registrations from each dialog's own file: the core is a static library, and a
// file that registers itself but is named by nothing else would be left out of the programs.
const DialogEntry kDialogs[] = {
    {WaitKind::Message,
     [](const RunWait& w, Question&) -> std::unique_ptr<Dialog> { return std::make_unique<MessageDialog>(w.Text); }},
    {WaitKind::TextInput,
     [](const RunWait& w, Question&) -> std::unique_ptr<Dialog> {
       return std::make_unique<TextInputDialog>(w.Text, w.DefaultText);
     }},
    {WaitKind::UserList,
     [](const RunWait&, Question& q) -> std::unique_ptr<Dialog> { return std::make_unique<ListDialog>(std::move(q)); }},
    Entry<MemberDialog>(),
    Entry<EnemyDialog>(),
    {WaitKind::Sequence,
     [](const RunWait& w, Question&) -> std::unique_ptr<Dialog> { return std::make_unique<SequenceDialog>(w.Duration); }},
};

}  // namespace

std::unique_ptr<Dialog> MakeDialog(const RunWait& w, std::vector<std::string> question) {
  for (const DialogEntry& d : kDialogs)
    if (d.kind == w.What) return d.make(w, question);
  return nullptr;
}

std::optional<WaitKind> StoredWaitKind(int number) {
  if (number >= 0 && number <= WaitKind::GameOver) return WaitKind::OfNumber(number);
  for (const DialogEntry& d : kDialogs)
    if (d.kind == number) return d.kind;
  return std::nullopt;
}
