// The seam for the editor's file choosers: a file to write and a file to read, outside the
// game folder as well.
#pragma once
#include <QString>
#include <optional>

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // A file to write, starting at suggested; nullopt when cancelled.
  virtual std::optional<QString> SaveFile(const QString& caption, const QString& suggested,
                                          const QString& filter) = 0;
  // An existing file to read, starting in folder; nullopt when cancelled.
  virtual std::optional<QString> OpenFile(const QString& caption, const QString& folder,
                                          const QString& filter) = 0;
  // An existing folder, starting in folder; nullopt when cancelled.
  virtual std::optional<QString> OpenFolder(const QString& caption, const QString& folder) = 0;
};
