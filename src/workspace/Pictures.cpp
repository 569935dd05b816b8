// Loading bitmaps into surfaces.
#include "workspace/Pictures.h"

#include <QFile>
#include <QImage>
#include <QString>

#include "gamedata/GameFolder.h"
#include "gamedata/Text.h"

// Empties the surface first, so a blank name and a failed load both leave a null image; a decoded
// picture is stored as RGB32 whatever format it had.
bool LoadPictureInto(Surface& s, const GameData& g, std::string_view name) {
  s.image = QImage();
  if (TrimSpaces(name).empty()) return true;
  auto path = ResolveExisting(g.GameRoot, name);
  if (!path) return false;
  QImage img;
  if (!img.load(QFile::decodeName(QByteArray::fromStdString(path->native())))) return false;
  s.image = img.convertToFormat(QImage::Format_RGB32);
  return true;
}
