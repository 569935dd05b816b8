// The game screen operations the script engine hands visible work to. In the editor they do
// nothing; tests and zarvenia-tool record the calls.
#pragma once

class ScreenOps {
 public:
  virtual ~ScreenOps() = default;
};
