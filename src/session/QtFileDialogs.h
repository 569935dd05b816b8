// The file-chooser seam on Qt: the platform's own file dialogs.
#pragma once
#include "session/FileDialogs.h"

// Opens file and folder choosers behind the FileDialogs interface, each answering with an optional
// text, and keeps one parent widget for all of them.
class QWidget;

class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<QString> SaveFile(const QString& caption, const QString& suggested,
                                  const QString& filter) override;
  std::optional<QString> OpenFile(const QString& caption, const QString& folder,
                                  const QString& filter) override;
  std::optional<QString> OpenFolder(const QString& caption, const QString& folder) override;

 private:
  // Set once at construction; ExportWebGame passes its window here.
  QWidget* parent_;
};
