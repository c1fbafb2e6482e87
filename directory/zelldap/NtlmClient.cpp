#include "NtlmClient.h"

#include <gssapi/gssapi_ext.h>

#include <mutex>

namespace zelldap {
namespace {

// 1.3.6.1.4.1.311.2.2.10
char g_ntlmOidBytes[] = "\x2B\x06\x01\x04\x01\x82\x37\x02\x02\x0A";
gss_OID_desc g_ntlm = {sizeof g_ntlmOidBytes - 1, g_ntlmOidBytes};

// The plug-in calls libwbclient, which keeps static buffers. No call waits for the network.
constinit std::mutex g_pluginLock;

// GSSAPI only reads its input buffers, but does not declare them const.
gss_buffer_desc bufferOf(std::string_view bytes) {
  return {bytes.size(), const_cast<char*>(bytes.data())};
}

std::string takeBuffer(gss_buffer_desc& buffer) {
  std::string bytes(static_cast<char*>(buffer.value),
                    static_cast<char*>(buffer.value) + buffer.length);
  OM_uint32 minor = 0;
  gss_release_buffer(&minor, &buffer);
  return bytes;
}

std::string statusText(OM_uint32 status, int type) {
  OM_uint32 minor = 0;
  OM_uint32 position = 0;
  gss_buffer_desc text = GSS_C_EMPTY_BUFFER;
  gss_display_status(&minor, status, type, &g_ntlm, &position, &text);
  return takeBuffer(text);
}

// The plug-in would split "user@domain" into a logon name and a domain, but the logon name of an
// account need not be the first part of its principal name.
std::string keepPrincipalNameWhole(std::string account) {
  const size_t at = account.find('@');
  if (at != account.npos && account.find('\\') == account.npos)
    account.insert(at, 1, '\\');
  return account;
}

}  // namespace

NtlmClient::NtlmClient(const std::string& account, const std::string& password,
                       const std::string& host) {
  const std::string userName = keepPrincipalNameWhole(account);
  const std::string serviceName = "ldap@" + host;
  gss_buffer_desc user = bufferOf(userName);
  gss_buffer_desc service = bufferOf(serviceName);
  gss_buffer_desc secret = bufferOf(password);
  gss_OID_set_desc mechanisms = {1, &g_ntlm};

  const std::lock_guard guard(g_pluginLock);
  if (succeeded(gss_import_name(&m_minor, &user, GSS_C_NT_USER_NAME, &m_user)) &&
      succeeded(gss_import_name(&m_minor, &service, GSS_C_NT_HOSTBASED_SERVICE, &m_service))) {
    succeeded(gss_acquire_cred_with_password(&m_minor, m_user, &secret, GSS_C_INDEFINITE,
                                             &mechanisms, GSS_C_INITIATE, &m_credentials, nullptr,
                                             nullptr));
  }
}

NtlmClient::~NtlmClient() {
  const std::lock_guard guard(g_pluginLock);
  gss_delete_sec_context(&m_minor, &m_context, GSS_C_NO_BUFFER);
  gss_release_cred(&m_minor, &m_credentials);
  gss_release_name(&m_minor, &m_service);
  gss_release_name(&m_minor, &m_user);
}

std::optional<std::string> NtlmClient::nextToken(std::string_view fromServer) {
  if (!m_failure.empty())
    return std::nullopt;

  const std::lock_guard guard(g_pluginLock);
  gss_buffer_desc input = bufferOf(fromServer);
  gss_buffer_desc output = GSS_C_EMPTY_BUFFER;
  const OM_uint32 major =
      gss_init_sec_context(&m_minor, m_credentials, &m_context, m_service, &g_ntlm, 0, 0,
                           GSS_C_NO_CHANNEL_BINDINGS, &input, nullptr, &output, nullptr, nullptr);
  m_isComplete = major == GSS_S_COMPLETE;
  std::string token = takeBuffer(output);
  if (!succeeded(major))
    return std::nullopt;
  return token;
}

bool NtlmClient::succeeded(OM_uint32 major) {
  if (major == GSS_S_BAD_MECH)
    m_failure = "the NTLM plug-in of GSSAPI (gss-ntlmssp) is missing";
  else if (GSS_ERROR(major))
    m_failure = "NTLM failed (" + statusText(major, GSS_C_GSS_CODE) + ", " +
                statusText(m_minor, GSS_C_MECH_CODE) + ')';
  return m_failure.empty();
}

}  // namespace zelldap
