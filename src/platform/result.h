#pragma once

#include <QString>

#include <optional>
#include <utility>

// Errors inside the code travel as values: either a value or an error text.
template <typename T>
class Result {
public:
    static Result ok(T value) { return Result(std::move(value), QString()); }
    static Result fail(QString error) { return Result(std::nullopt, std::move(error)); }

    bool isOk() const { return value_.has_value(); }
    explicit operator bool() const { return isOk(); }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    const QString& error() const { return error_; }

private:
    Result(std::optional<T> value, QString error)
        : value_(std::move(value)), error_(std::move(error)) {}

    std::optional<T> value_;
    QString error_;
};

// For operations that return nothing but can fail: an empty error text means success.
class Status {
public:
    static Status ok() { return Status(QString()); }
    static Status fail(QString error) { return Status(std::move(error)); }

    bool isOk() const { return error_.isEmpty(); }
    explicit operator bool() const { return isOk(); }
    const QString& error() const { return error_; }

private:
    explicit Status(QString error) : error_(std::move(error)) {}
    QString error_;
};
