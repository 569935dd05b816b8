// The Dialogs seam on Qt.
#include "session/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Shows modal Qt boxes and returns the user's answer to the caller, blocking in exec() until the
// box closes. Both two-button questions go through AskTwo and differ in captions and roles; Input
// and Choose build a QInputDialog. Cancelling comes back as false or nullopt, except in Choose
// when it is not allowed.
QMessageBox::Icon ToQt(Dialogs::Icon icon) {
  switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Exclamation: return QMessageBox::Warning;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::Critical: return QMessageBox::Critical;
    case Dialogs::Icon::None: break;
  }
  // None ends up here, as would a value outside the enum.
  return QMessageBox::NoIcon;
}

// The boxes belong to whichever editor window is active, so they open above it.
QWidget* Owner() { return QApplication::activeWindow(); }

// The role lets Qt place the button in the platform's usual order.
struct Answer {
  QString caption;
  QMessageBox::ButtonRole role;
};

// A question with two buttons: the first is the default, the second is what Escape gives.
bool AskTwo(const QString& text, const QString& title, Dialogs::Icon icon, const Answer& first,
            const Answer& second) {
  // NoButton leaves the box without standard buttons, so the captions added below are the ones
  // shown.
  QMessageBox box(ToQt(icon), title, text, QMessageBox::NoButton, Owner());
  QPushButton* yes = box.addButton(first.caption, first.role);
  QPushButton* no = box.addButton(second.caption, second.role);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  box.exec();
  // Escape counts as a click on the second button, so it gives false.
  return box.clickedButton() == yes;
}

}  // namespace

void QtDialogs::Message(const QString& text, const QString& title, Icon icon) {
  QMessageBox box(ToQt(icon), title, text, QMessageBox::NoButton, Owner());
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  // With OK as the escape button too, Escape closes the box.
  box.setEscapeButton(ok);
  box.exec();
}

bool QtDialogs::AskYesNo(const QString& text, const QString& title, Icon icon) {
  return AskTwo(text, title, icon, {QStringLiteral("&Ja"), QMessageBox::YesRole},
                {QStringLiteral("&Nein"), QMessageBox::NoRole});
}

bool QtDialogs::AskOkCancel(const QString& text, const QString& title, Icon icon) {
  return AskTwo(text, title, icon, {QStringLiteral("OK"), QMessageBox::AcceptRole},
                {QStringLiteral("Abbrechen"), QMessageBox::RejectRole});
}

std::optional<QString> QtDialogs::Input(const QString& prompt, const QString& title,
                                        const QString& defaultAnswer) {
  QInputDialog dlg(Owner());
  dlg.setWindowTitle(title);
  dlg.setLabelText(prompt);
  dlg.setTextValue(defaultAnswer);
  dlg.setOkButtonText(QStringLiteral("OK"));
  dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
  // An accepted empty text is returned as an empty string, distinct from nullopt.
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.textValue();
}

std::optional<int> QtDialogs::Choose(const QString& prompt, const QString& title,
                                     const QStringList& items, bool cancelAllowed) {
  // An empty list returns even when cancelling is not allowed, instead of asking for a choice that
  // cannot be made.
  if (items.isEmpty()) return std::nullopt;
  for (;;) {
    QInputDialog dlg(Owner());
    dlg.setWindowTitle(title);
    dlg.setLabelText(prompt);
    dlg.setComboBoxItems(items);
    dlg.setComboBoxEditable(false);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    // Looked up by text: with equal items the first one's index is returned.
    if (dlg.exec() == QDialog::Accepted) return static_cast<int>(items.indexOf(dlg.textValue()));
    // A list the player may not close asks until he chooses.
    if (cancelAllowed) return std::nullopt;
  }
}

void QtDialogs::Beep() { QApplication::beep(); }
