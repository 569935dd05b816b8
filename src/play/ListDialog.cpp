// Choosing from the user list.
#include "play/ListDialog.h"

#include "script/Game.h"

bool ListDialog::Open(Game& g, int64_t) {
  // An empty list has nothing to show: it is closed as by Esc.
  return g.UserListCount() == 0 && Close(g, 0);
}

bool ListDialog::Key(PlayKey key, Game& g) {
  if (key == PlayKey::Esc && g.UserListEscAllowed) return Close(g, 0);
  return ChoiceDialog::Key(key, g);
}

int ListDialog::Entries(const Game& g) const { return g.UserListCount(); }

bool ListDialog::Take(int index, Game& g) { return Close(g, g.UserList[index + 1].Value); }

bool ListDialog::Close(Game& g, int value) {
  g.ListItemValue = static_cast<Integer>(value);
  // The next SHOWLIST holds only what is added after this one: a shop visited twice shows its
  // wares once.
  g.UserList.Clear();
  return true;
}

void ListDialog::Fill(SceneDialog& d, const Game& g) const {
  d.Kind = WaitKind::UserList;
  d.Pictures = ScenePictureSet::Items;
  d.Choice = choice_;
  d.Lines = question_;
  for (int i = 1; i <= g.UserListCount(); ++i)
    d.Entries.push_back({g.UserList[i].Text, g.UserList[i].Doodad, "", true});
}
