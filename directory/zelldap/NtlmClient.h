#pragma once

#include <gssapi/gssapi.h>

#include <optional>
#include <string>
#include <string_view>

namespace zelldap {

// The client's side of one NTLMv2 exchange, through the gss-ntlmssp plug-in of GSSAPI. The tokens
// are bare and ask for no signing: wrapped in SPNEGO they would, and libldap could then not read
// what the server sends after the bind.
class NtlmClient {
 public:
  // `account` is "user", "DOMAIN\user" or "user@domain".
  NtlmClient(const std::string& account, const std::string& password, const std::string& host);
  ~NtlmClient();
  NtlmClient(const NtlmClient&) = delete;
  NtlmClient& operator=(const NtlmClient&) = delete;

  // Spares the first exchange some 30 ms. A missing plug-in is left for that exchange to report.
  static void loadPlugin() { NtlmClient("-", "-", "-").nextToken({}); }

  // The answer to the server's last token, which is empty at first; nothing after a failure.
  std::optional<std::string> nextToken(std::string_view fromServer);

  // Whether the token that proves the password has been made.
  bool isComplete() const { return m_isComplete; }
  const std::string& failure() const { return m_failure; }

 private:
  bool succeeded(OM_uint32 major);

  gss_name_t m_user = GSS_C_NO_NAME;
  gss_name_t m_service = GSS_C_NO_NAME;
  gss_cred_id_t m_credentials = GSS_C_NO_CREDENTIAL;
  gss_ctx_id_t m_context = GSS_C_NO_CONTEXT;
  OM_uint32 m_minor = 0;
  bool m_isComplete = false;
  std::string m_failure;
};

}  // namespace zelldap
