// Creating the windows of a run.
#include "workspace/Workspace.h"

#include "characters/Blaedit.h"
#include "scripteditor/Scriptedit.h"
#include "workspace/Editor.h"
#include "workspace/GameChooser.h"
#include "workspace/Mainedit.h"
#include "workspace/Splash.h"

Workspace::Workspace(Editor& e) : e_(e) {
  // The editor windows first: the panels look for each other's controls through the session.
  mainedit = std::make_unique<Mainedit>(e);
  e.mainedit = mainedit.get();
  scriptedit = std::make_unique<Scriptedit>(e);
  e.scriptedit = scriptedit.get();
  e.scripteditWindow = scriptedit.get();
  blaedit = std::make_unique<Blaedit>(e);
  e.blaedit = blaedit.get();
  e.blaeditWindow = blaedit.get();
  form1 = std::make_unique<GameChooser>(e);
  e.form1 = form1.get();
  splash = std::make_unique<Splash>(e);
  e.splash = splash.get();
}

Workspace::~Workspace() {
  e_.splash = nullptr;
  e_.form1 = nullptr;
  e_.blaedit = nullptr;
  e_.blaeditWindow = nullptr;
  e_.scriptedit = nullptr;
  e_.scripteditWindow = nullptr;
  e_.mainedit = nullptr;
}
