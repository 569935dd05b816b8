// The Dialogs seam on Qt.
#include "session/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon ToQt(Dialogs::Icon icon) {
  switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Exclamation: return QMessageBox::Warning;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::Critical: return QMessageBox::Critical;
    case Dialogs::Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The boxes belong to whichever editor window is active, so they open above it.
QWidget* Owner() { return QApplication::activeWindow(); }

}  // namespace

void QtDialogs::Message(const QString& text, const QString& title, Icon icon) {
  QMessageBox box(ToQt(icon), title, text, QMessageBox::NoButton, Owner());
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

bool QtDialogs::AskYesNo(const QString& text, const QString& title, Icon icon) {
  QMessageBox box(ToQt(icon), title, text, QMessageBox::NoButton, Owner());
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

bool QtDialogs::AskOkCancel(const QString& text, const QString& title, Icon icon) {
  QMessageBox box(ToQt(icon), title, text, QMessageBox::NoButton, Owner());
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == ok;
}

std::optional<QString> QtDialogs::Input(const QString& prompt, const QString& title,
                                        const QString& defaultAnswer) {
  QInputDialog dlg(Owner());
  dlg.setWindowTitle(title);
  dlg.setLabelText(prompt);
  dlg.setTextValue(defaultAnswer);
  dlg.setOkButtonText(QStringLiteral("OK"));
  dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.textValue();
}

std::optional<int> QtDialogs::Choose(const QString& prompt, const QString& title,
                                     const QStringList& items, bool cancelAllowed) {
  if (items.isEmpty()) return std::nullopt;
  for (;;) {
    QInputDialog dlg(Owner());
    dlg.setWindowTitle(title);
    dlg.setLabelText(prompt);
    dlg.setComboBoxItems(items);
    dlg.setComboBoxEditable(false);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dlg.exec() == QDialog::Accepted) return static_cast<int>(items.indexOf(dlg.textValue()));
    // A list the player may not close asks until he chooses.
    if (cancelAllowed) return std::nullopt;
  }
}

void QtDialogs::Beep() { QApplication::beep(); }
