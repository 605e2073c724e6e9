#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>

// A fake FTP server on 127.0.0.1 inside the test's own process, answering as its script says:
// the broken and hostile servers a real one cannot be made to play. It serves while the test's
// event loop runs (QTest::qWaitFor), one client at a time.
class ScriptedFtpServer : public QObject {
public:
    struct Script {
        // Sent when a client connects; empty: the server accepts and never says a word.
        QByteArray greeting;
        // What a command (its first word, upper case) is answered with; a command without an
        // entry is never answered. PASV is answered by the server itself with its data port.
        std::map<QByteArray, QByteArray> replies;
        // RETR sends this over the data connection after its reply, then closes that connection.
        QByteArray payload;
        // Sent on the control connection once the data connection closed; empty: no final reply.
        QByteArray afterData;
    };

    explicit ScriptedFtpServer(Script script) : script_(std::move(script))
    {
        control_.listen(QHostAddress::LocalHost, 0);
        connect(&control_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = control_.nextPendingConnection()) {
                client_ = socket;
                buffer_.clear();
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    buffer_ += socket->readAll();
                    TakeCommands(socket);
                });
                socket->write(script_.greeting);
            }
        });
        connect(&data_, &QTcpServer::newConnection, this, [this] {
            dataClient_ = data_.nextPendingConnection();
            SendPayload();
        });
    }

    quint16 Port() const { return control_.serverPort(); }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

private:
    void TakeCommands(QTcpSocket* socket)
    {
        for (qsizetype end = buffer_.indexOf("\r\n"); end >= 0; end = buffer_.indexOf("\r\n")) {
            const QByteArray verb = buffer_.left(end).split(' ').first().toUpper();
            buffer_.remove(0, end + 2);
            if (verb == "PASV") {
                if (!data_.isListening())
                    data_.listen(QHostAddress::LocalHost, 0);
                const quint16 port = data_.serverPort();
                socket->write(QStringLiteral("227 Entering Passive Mode (127,0,0,1,%1,%2)\r\n")
                                  .arg(port >> 8)
                                  .arg(port & 0xFF)
                                  .toLatin1());
                continue;
            }
            const auto reply = script_.replies.find(verb);
            if (reply != script_.replies.end())
                socket->write(reply->second);
            if (verb == "RETR") {
                retrieving_ = true;
                SendPayload();
            }
        }
    }

    void SendPayload()
    {
        if (!retrieving_ || !dataClient_)
            return;
        retrieving_ = false;
        connect(dataClient_, &QTcpSocket::disconnected, this, [this] {
            if (client_)
                client_->write(script_.afterData);
        });
        dataClient_->write(script_.payload);
        dataClient_->disconnectFromHost();
    }

    Script script_;
    QTcpServer control_;
    QTcpServer data_;
    QTcpSocket* client_ = nullptr;      // owned by control_
    QTcpSocket* dataClient_ = nullptr;  // owned by data_
    QByteArray buffer_;
    bool retrieving_ = false;
};
