// The commands and replies of the plug-in programs: MOV shares a video file, SS the screen, AUD and REC capture
// the class sound, and DS publishes the desktop's sound.
#pragma once

#include <QString>

namespace mirvala {

enum PluginCommand {
    WS_CMD_MOV_START = 1,
    WS_CMD_MOV_STOP = 2,
    WS_CMD_MOV_PAUSE = 3,
    WS_CMD_MOV_RESUME = 4,
    WS_CMD_MOV_SEEK = 5,
    WS_CMD_SS_START = 6,
    WS_CMD_SS_STOP = 7,
    WS_CMD_REC_START = 8,
    WS_CMD_REC_STOP = 9,
    WS_CMD_REC_PAUSE = 10,
    WS_CMD_REC_RESUME = 11,
    WS_CMD_MOV_VERSION = 13,
    WS_CMD_SS_VERSION = 14,
    WS_CMD_REC_VERSION = 15,
    WS_CMD_REC_GET_MIC = 26,
    WS_CMD_DS_START = 27,
    WS_CMD_DS_STOP = 28,
    WS_CMD_AUD_START = 29,
    WS_CMD_AUD_STOP = 30,
};

enum PluginReplyCode {
    WS_RES_MOV_START_SUC = 0,
    WS_RES_MOV_START_FAIL = 1,
    WS_RES_MOV_STOP_SUC = 2,
    WS_RES_MOV_STOP_FAIL = 3,
    WS_RES_MOV_PAUSE_SUC = 4,
    WS_RES_MOV_PAUSE_FAIL = 5,
    WS_RES_MOV_RESUME_SUC = 6,
    WS_RES_MOV_RESUME_FAIL = 7,
    WS_RES_MOV_SEEK_SUC = 8,
    WS_RES_MOV_SEEK_FAIL = 9,
    WS_RES_MOV_PROPERTY = 10,
    WS_RES_SS_START_SUC = 11,
    WS_RES_SS_START_FAIL = 12,
    WS_RES_SS_STOP_SUC = 13,
    WS_RES_SS_STOP_FAIL = 14,
    WS_RES_REC_START_SUC = 15,
    WS_RES_REC_START_FAIL = 16,
    WS_RES_REC_STOP_SUC = 17,
    WS_RES_REC_STOP_FAIL = 18,
    WS_RES_REC_PAUSE_SUC = 19,
    WS_RES_REC_PAUSE_FAIL = 20,
    WS_RES_REC_RESUME_SUC = 21,
    WS_RES_REC_RESUME_FAIL = 22,
    WS_RES_MOV_PLAY_FINISH = 23,
    WS_RES_MOV_VERSION = 24,
    WS_RES_SS_VERSION = 25,
    WS_RES_REC_VERSION = 26,
    WS_RES_MOV_SELECT_FILE_CANCEL = 27,
    WS_RES_REC_SAVE_FILE_CANCEL = 52,
    WS_RES_REC_GET_MIC_SUC = 53,
    WS_RES_REC_GET_MIC_FAIL = 54,
    WS_RES_DS_START_SUC = 55,
    WS_RES_DS_START_FAIL = 56,
    WS_RES_DS_STOP_SUC = 57,
    WS_RES_DS_STOP_FAIL = 58,
    WS_RES_AUD_START_SUC = 59,
    WS_RES_AUD_START_FAIL = 60,
    WS_RES_AUD_STOP_SUC = 61,
    WS_RES_AUD_STOP_FAIL = 62,
    WS_RES_AUD_DATA = 63,
};

/// The constant's name, for the log; empty for an unknown code.
QString pluginReplyName(int code);

} // namespace mirvala
