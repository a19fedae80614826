#pragma once

#include <QByteArray>
#include <QString>

// A self-signed certificate for localhost and 127.0.0.1, made on the spot,
// with its key, in PEM.
struct TestCertificate {
    QByteArray certificatePem;
    QByteArray keyPem;

    static TestCertificate make();
    // Writes the certificate, for a client to trust it.
    void writeCertificate(const QString& file) const;
};
