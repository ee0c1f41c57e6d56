// SaveNotices: what the player is told about the save files. Each store's
// report of a damaged or restored file is told once; a failed write is told
// once per kind of failure (a full disk, no permission, any other reason of
// the system) while writes keep failing; and once every store that failed has
// written again, the player is told that saving works again. Each failure and
// the recovery it tells is also one warning line with the same text (a
// damaged or restored file is logged by its store when it is found).
// Headless: the global save notice asks it every frame and shows what it
// returns.
#pragma once

#include <string>
#include <vector>

namespace cp {

class SaveStore;

class SaveNotices {
public:
    static constexpr const char* WRITES_WORK_AGAIN = "存档已恢复正常保存";

    explicit SaveNotices(std::vector<SaveStore*> stores);

    // The messages that are new since the last call, in order.
    std::vector<std::string> poll();
    // The text for a write that failed with the system's error number.
    static std::string failure_message(int error);

private:
    std::vector<SaveStore*> _stores;
    std::vector<std::string> _told;  // failures told since writes last worked
};

}  // namespace cp
