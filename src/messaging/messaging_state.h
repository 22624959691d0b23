#pragma once
// Message settings kept with the configuration.
#include <string>

namespace messaging {

struct MessagingState {
    std::string MessageGroups = "ALL, CQ, QST, DOS";
    std::string BulletinGroups;
};

}  // namespace messaging
