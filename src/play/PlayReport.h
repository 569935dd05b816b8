// The world after a play as JSON, as `zarvenia-tool play` prints it.
#pragma once
#include <string>

class PlaySession;

// exec's world (with the map cells changed against the map's file), then "Screen" (the open
// dialog, the fight, game over), "Runs" (each run and how it ended) and "Steps".
std::string PlayReportJson(PlaySession& session);
