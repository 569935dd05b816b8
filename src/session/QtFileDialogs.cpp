// The platform's file dialogs behind the FileDialogs seam.
#include "session/QtFileDialogs.h"

#include <QFileDialog>

// Each chooser runs one of Qt's static file dialogs over parent_ and waits for the user's answer.
// Qt reports a cancelled dialog as an empty string, which is turned into nullopt, so a returned
// path is never empty.
std::optional<QString> QtFileDialogs::SaveFile(const QString& caption, const QString& suggested,
                                               const QString& filter) {
  const QString f = QFileDialog::getSaveFileName(parent_, caption, suggested, filter);
  if (f.isEmpty()) return std::nullopt;
  return f;
}

std::optional<QString> QtFileDialogs::OpenFile(const QString& caption, const QString& folder,
                                               const QString& filter) {
  const QString f = QFileDialog::getOpenFileName(parent_, caption, folder, filter);
  if (f.isEmpty()) return std::nullopt;
  return f;
}

std::optional<QString> QtFileDialogs::OpenFolder(const QString& caption, const QString& folder) {
  // No filter is passed on; Qt's default options here show folders only.
  const QString f = QFileDialog::getExistingDirectory(parent_, caption, folder);
  if (f.isEmpty()) return std::nullopt;
  return f;
}
