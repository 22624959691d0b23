#pragma once
// State of the configuration and state files: which configuration file this run uses, the state
// file name, the network sharing settings and what the exchange has told the operator, the
// logging switch, and the last answer to the replay's file question.
#include <string>

namespace files {

struct FileState {
    std::string ConfigExtension = "ZOL";
    std::string ConfigFileName = "\\CFIG843.ZOL";
    bool SkipStateLoad = false;  // "/N" on the command line
    std::string StateFileName = "BACKUP.BK";
    bool SaveHistories = false;
    bool LogOn = false;
    bool LogSaveRequested = false;
    bool MidnightSave = false;
    std::string NetworkRole;
    float NetworkPeriod = 0;
    std::string NetworkDirectory;
    float NetworkTime = 0;
    // The network file could not be read (or written) last time and the operator was told;
    // cleared when it works again, so that each spell of trouble is told once.
    bool NetworkTroubleShown = false;
    std::string ReplayAnswer;
};

}  // namespace files
