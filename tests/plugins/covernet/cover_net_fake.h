#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <map>
#include <tuple>

#include "https_test_server.h"

// The covering-design service as the plug-in sees it, on the loopback HTTPS
// test server: form POSTs with the token, XML answers. A request without
// the right token is refused with 401.
class CoverNetFake {
public:
    static constexpr const char* kToken = "0f8e1d2c-3b4a-4596-8877-6655aa44bb33";

    CoverNetFake();

    // The list answer: its update stamp and one <matriz> per design.
    struct ListedDesign {
        int dezenas;
        int cartao;
        int garante;
        int total;
    };
    void setList(const QString& date, const QString& time, const std::vector<ListedDesign>& list);
    // Serves `xml` as the list answer, as it stands.
    void setListAnswer(QByteArray xml) { listAnswer_ = std::move(xml); }
    // The detail answer of one design: its credits and card lines.
    void setDetail(int dezenas, int cartao, int garante, const QString& credits,
                   const QStringList& cardLines);
    void setDetailAnswer(int dezenas, int cartao, int garante, QByteArray xml);

    // Writes the certificate to trust and returns the service's address.
    QString address() const { return server_.address(); }
    void writeCertificate(const std::filesystem::path& file) const;
    HttpsTestServer& server() { return server_; }
    int requestCount() const { return static_cast<int>(server_.receivedRequests().size()); }

private:
    HttpsTestServer::Answer answer(const HttpsTestServer::Request& request) const;

    HttpsTestServer server_;
    QByteArray listAnswer_;
    std::map<std::tuple<int, int, int>, QByteArray> details_;
};
