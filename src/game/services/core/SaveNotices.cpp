/*
 * Turns the state of several save stores into messages for the player, polled again and again.
 * What was already told is remembered by its text until a poll finds no store failing, and then
 * the memory is cleared, so a later failure is told anew.
 */
#include "game/services/core/SaveNotices.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "game/save/SaveStore.h"

namespace cp {

// The stores are not owned and must outlive this object.
SaveNotices::SaveNotices(std::vector<SaveStore*> stores) : _stores(std::move(stores)) {}

std::string SaveNotices::failure_message(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "存档写入失败：磁盘已满";
        case EACCES:
        case EPERM:
        case EROFS:
            return "存档写入失败：没有写入权限";
        default:
            return std::string("存档写入失败：") + std::strerror(error);
    }
}

std::vector<std::string> SaveNotices::poll() {
    std::vector<std::string> out;
    bool failing = false;
    for (SaveStore* store : _stores) {
        if (std::optional<std::string> report = store->take_damage_report()) out.push_back(std::move(*report));
        if (int error = store->write_error()) {
            failing = true;
            std::string message = failure_message(error);
            // Compares texts, not error numbers: ENOSPC on one store and EDQUOT on another give
            // the same sentence, which is told once.
            if (std::find(_told.begin(), _told.end(), message) != _told.end()) continue;
            _told.push_back(message);
            log_warning(message);
            out.push_back(std::move(message));
        }
    }
    // One store that recovers while another still fails announces nothing.
    if (!failing && !_told.empty()) {
        _told.clear();
        log_warning(WRITES_WORK_AGAIN);
        out.emplace_back(WRITES_WORK_AGAIN);
    }
    return out;
}

}  // namespace cp
