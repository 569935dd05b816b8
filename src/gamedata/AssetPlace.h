// AssetPlace: where an asset name leads, found by walking from the game folder one folder at a
// time, so that no path longer than the system takes is ever spelled out.
#pragma once
#include <string>

#include "gamedata/UniqueFd.h"

// Why a name leads to no readable file (or, for a write, to no place for one).
enum class AssetProblem {
  None,
  BadName,       // empty, absolute, with a drive or ".."
  Outside,       // a link on the way leads out of the game folder
  LinkLoop,      // links that lead to each other without end
  NotFound,      // nothing under the name (or a folder on its way is missing)
  DanglingLink,  // a link to nothing inside the game folder
  DanglingOutside,  // a link to nothing outside the game folder
  Folder,        // a folder, not a file
  Fifo,
  Device,
  Socket,
  Unreadable,    // a folder on the way or the file itself cannot be read
};

struct AssetPlace {
  // The folder holding the entry the name ends in, and the entry's name there as the disk
  // spells it (a link itself when the name ends in one).
  UniqueFd folder;
  std::string leaf;
  // The entry after following the links from it: the same as folder and leaf for anything
  // but a link. A write replaces this one.
  UniqueFd targetFolder;
  std::string targetLeaf;
  bool exists = false;  // something (maybe a dangling link) lies under the name
  bool link = false;    // the name ends in a link
  bool targetExists = false;  // something lies at the end of the links
  int error = 0;        // the system's reason when a folder could not be made or opened
  // The entry's path below the game folder as the disk spells it, '/' between the parts.
  std::string diskPath;

  int TargetFolder() const { return targetFolder.valid() ? targetFolder.get() : folder.get(); }
  const std::string& TargetLeaf() const { return targetFolder.valid() ? targetLeaf : leaf; }
};
