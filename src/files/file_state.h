#pragma once
// State of the configuration and state files: which configuration file this run uses, the state
// file name, the network sharing settings and the logging switch.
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
};

}  // namespace files
