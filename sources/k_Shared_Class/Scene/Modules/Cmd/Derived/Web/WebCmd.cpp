#include "Scene/Modules/Cmd/Derived/Web/WebCmd.h"

#include "system/SysIO.h"

WebAddresses g_web_addresses;

namespace {

void OpenWebPage(const char* address)
{
    if (address != nullptr && address[0] != 0)
        SysIO::OpenWithSystemCmd(address, nullptr);
}

} // namespace

void WebForumCmd::Execute(Scene&)
{
    OpenWebPage(g_web_addresses.m_forum);
}

void WebSupportCmd::Execute(Scene&)
{
    OpenWebPage(g_web_addresses.m_support);
}
