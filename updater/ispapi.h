// The programming library as the updater calls it: a table of its functions, so the updater's
// sequence can run against a stand-in in tests.
#pragma once

#include "ispdll.h"

struct IspApi {
    decltype(&::LoadProgdata) LoadProgdata;
    decltype(&::GetMCUInfo) GetMCUInfo;
    decltype(&::GetChksum) GetChksum;
    decltype(&::ConnectToBootloader) ConnectToBootloader;
    decltype(&::EraseByPage) EraseByPage;
    decltype(&::BlankCheck) BlankCheck;
    decltype(&::PartialProgram) PartialProgram;
    decltype(&::VerifyByPage) VerifyByPage;
    decltype(&::ExecuteProgramFrom) ExecuteProgramFrom;
    decltype(&::LockAll) LockAll;
    decltype(&::SwitchToUserProgram) SwitchToUserProgram;
    decltype(&::DisConnectBootloader) DisConnectBootloader;
};

// The real library.
inline IspApi ispdll()
{
    return {::LoadProgdata,       ::GetMCUInfo, ::GetChksum,           ::ConnectToBootloader,
            ::EraseByPage,        ::BlankCheck, ::PartialProgram,      ::VerifyByPage,
            ::ExecuteProgramFrom, ::LockAll,    ::SwitchToUserProgram, ::DisConnectBootloader};
}
