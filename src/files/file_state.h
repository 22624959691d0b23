#pragma once
// State of the configuration and state files: which configuration file this run uses, the state
// file name, the network sharing settings and what the exchange has told the operator, the
// logging switch, and the last answer to the replay's file question.
#include <string>
#include <vector>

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
    // The configuration lines as they were when the file was last read or written (empty when
    // this run has none on disk), to tell whether the settings changed since.
    std::vector<std::string> SavedConfigLines;
};

}  // namespace files
