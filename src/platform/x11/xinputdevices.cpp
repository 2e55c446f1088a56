/*
 * Asks the X server for its input devices through XInput 2 and sorts them into kinds. Query()
 * checks the version, Describe() copies the reply into plain values, and Classify() maps these
 * without needing a connection. The resulting object owns the connection and closes it when
 * destroyed; if the check fails, Query() closes it itself.
 */
#include "platform/x11/xinputdevices.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace {

// XInput 2.2 is the first to describe touch devices.
constexpr int kMajor = 2;
constexpr int kMinor = 2;

bool HasXInput22(xcb_connection_t* connection) {
    // Checked before any XInput request, since xcb shuts a connection down when a request uses an
    // absent extension. This reply belongs to xcb's cache and must not be freed, unlike the
    // version reply below.
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present)
        return false;
    xcb_input_xi_query_version_reply_t* version = xcb_input_xi_query_version_reply(
        connection, xcb_input_xi_query_version(connection, kMajor, kMinor), nullptr);
    const bool recent =
        version && (version->major_version > kMajor ||
                    (version->major_version == kMajor && version->minor_version >= kMinor));
    std::free(version);
    return recent;
}

bool HasDirectTouch(const xcb_input_xi_device_info_t* info) {
    for (xcb_input_device_class_iterator_t it = xcb_input_xi_device_info_classes_iterator(info);
         it.rem > 0; xcb_input_device_class_next(&it)) {
        // Classes are structures of different kinds behind a common head, so the type has to be
        // known before the cast.
        if (it.data->type != XCB_INPUT_DEVICE_CLASS_TYPE_TOUCH)
            continue;
        const auto* touch = reinterpret_cast<const xcb_input_touch_class_t*>(it.data);
        if (touch->mode == XCB_INPUT_TOUCH_MODE_DIRECT)
            return true;
    }
    return false;
}

QList<XInputDevices::Described> Describe(xcb_connection_t* connection) {
    QList<XInputDevices::Described> described;
    xcb_input_xi_query_device_reply_t* reply = xcb_input_xi_query_device_reply(
        connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL), nullptr);
    // A failed request gives an empty list, and Query() then still returns an object, with no
    // devices.
    if (!reply)
        return described;
    for (xcb_input_xi_device_info_iterator_t it = xcb_input_xi_query_device_infos_iterator(reply);
         it.rem > 0; xcb_input_xi_device_info_next(&it)) {
        // The name in the reply has no terminating zero, hence the explicit length; fromUtf8()
        // copies it, so the reply can be freed afterwards.
        described.append({it.data->type,
                          QString::fromUtf8(xcb_input_xi_device_info_name(it.data),
                                            xcb_input_xi_device_info_name_length(it.data)),
                          HasDirectTouch(it.data)});
    }
    std::free(reply);
    return described;
}

XInputDevices::Kind KindOf(const XInputDevices::Described& device) {
    switch (device.type) {
        case XCB_INPUT_DEVICE_TYPE_MASTER_KEYBOARD:
        case XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD:
            return XInputDevices::Kind::Keyboard;
        case XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER:
        case XCB_INPUT_DEVICE_TYPE_FLOATING_SLAVE:
            return device.directTouch ? XInputDevices::Kind::TouchScreen
                                      : XInputDevices::Kind::Other;
        // Master pointers end here even with a touch class, as they can mirror the classes of
        // their slaves and would count a screen twice.
        default:
            return XInputDevices::Kind::Other;
    }
}

}  // namespace

std::unique_ptr<XInputDevices> XInputDevices::Query() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect() reports failure through the connection's error state, not a null pointer, and
    // a failed connection still has to be disconnected.
    if (xcb_connection_has_error(connection) || !HasXInput22(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<XInputDevices>(
        new XInputDevices(connection, Classify(Describe(connection))));
}

QList<XInputDevices::Device> XInputDevices::Classify(const QList<Described>& described) {
    QList<Device> devices;
    for (const Described& device : described) {
        devices.append(
            {KindOf(device), device.name, device.type == XCB_INPUT_DEVICE_TYPE_MASTER_KEYBOARD});
    }
    return devices;
}

XInputDevices::XInputDevices(xcb_connection_t* connection, QList<Device> found)
    : connection(connection), found(std::move(found)) {}

XInputDevices::~XInputDevices() {
    xcb_disconnect(connection);
}
