/* Moves the pointer of a wlroots compositor (sway), clicks and types, as a hand does, through a
 * virtual pointer and a virtual keyboard: the journeys' xdotool for a Wayland session. The
 * keyboard has the keymap of a US PC keyboard, so that a key's code is the Linux key code, as
 * with a real keyboard (wtype makes up a keymap of its own for the text it types).
 *
 *   wlinput WIDTH HEIGHT
 *
 * It keeps its devices while it runs, so that windows know them from their start, and reads
 * commands from its input, one a line, answering "ok" once the compositor has taken each:
 *   move X Y          to a place of the WIDTH x HEIGHT screen
 *   press [right]     the left (or right) button down
 *   release [right]   and up
 *   click X Y [right] move, press, 50 ms, release
 *   down CODE         a key down, by its Linux key code (KEY_A is 30)
 *   up CODE           and up */
#define _GNU_SOURCE /* memfd_create */
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <sys/mman.h>
#include <xkbcommon/xkbcommon.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

enum { buttonLeft = 0x110, buttonRight = 0x111 };

static struct wl_seat *seat;
static struct zwlr_virtual_pointer_manager_v1 *manager;
static struct zwp_virtual_keyboard_manager_v1 *keyboards;

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                   uint32_t version)
{
    (void)data;
    (void)version;
    if (!seat && strcmp(interface, wl_seat_interface.name) == 0)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        keyboards = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
}

static void globalRemoved(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener listener = {global, globalRemoved};

static uint32_t now(void)
{
    struct timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return (uint32_t)(time.tv_sec * 1000 + time.tv_nsec / 1000000);
}

static void button(struct wl_display *display, struct zwlr_virtual_pointer_v1 *pointer,
                   uint32_t code, int pressed)
{
    zwlr_virtual_pointer_v1_button(pointer, now(), code, pressed ? 1 : 0);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
}

static void move(struct wl_display *display, struct zwlr_virtual_pointer_v1 *pointer, uint32_t x,
                 uint32_t y, uint32_t width, uint32_t height)
{
    zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), x, y, width, height);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
}

/* The keyboard, its keymap given to the compositor, and the state that the modifiers follow. */
struct keyboard {
    struct zwp_virtual_keyboard_v1 *device;
    struct xkb_state *state;
};

static int makeKeyboard(struct keyboard *keyboard)
{
    struct xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    struct xkb_keymap *keymap =
        context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    char *text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    if (!text)
        return 0;
    const size_t size = strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != (ssize_t)size)
        return 0;
    free(text);
    keyboard->device = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, seat);
    zwp_virtual_keyboard_v1_keymap(keyboard->device, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   (uint32_t)size);
    close(fd);
    keyboard->state = xkb_state_new(keymap);
    return keyboard->state != NULL;
}

static void key(struct wl_display *display, struct keyboard *keyboard, uint32_t code, int down)
{
    zwp_virtual_keyboard_v1_key(keyboard->device, now(), code, down ? 1 : 0);
    xkb_state_update_key(keyboard->state, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(
        keyboard->device, xkb_state_serialize_mods(keyboard->state, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(keyboard->state, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(keyboard->state, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(keyboard->state, XKB_STATE_LAYOUT_EFFECTIVE));
    wl_display_roundtrip(display);
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: wlinput WIDTH HEIGHT, then commands on its input\n");
        return 2;
    }
    const uint32_t width = (uint32_t)atoi(argv[1]), height = (uint32_t)atoi(argv[2]);
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wlinput: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    wl_display_roundtrip(display);
    if (!seat || !manager || !keyboards) {
        fprintf(stderr, "wlinput: the compositor has no virtual pointer or keyboard\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1 *pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    struct keyboard keyboard;
    if (!makeKeyboard(&keyboard)) {
        fprintf(stderr, "wlinput: no keymap\n");
        return 1;
    }
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        char command[16] = "", side[16] = "";
        unsigned x = 0, y = 0;
        const int count = sscanf(line, "%15s", command);
        if (count != 1)
            continue;
        int known = 1;
        if (strcmp(command, "move") == 0 && sscanf(line, "%*s %u %u", &x, &y) == 2) {
            move(display, pointer, x, y, width, height);
        } else if (strcmp(command, "click") == 0 &&
                   sscanf(line, "%*s %u %u %15s", &x, &y, side) >= 2) {
            const uint32_t code = strcmp(side, "right") == 0 ? buttonRight : buttonLeft;
            move(display, pointer, x, y, width, height);
            button(display, pointer, code, 1);
            usleep(50000);
            button(display, pointer, code, 0);
        } else if (strcmp(command, "press") == 0 || strcmp(command, "release") == 0) {
            sscanf(line, "%*s %15s", side);
            button(display, pointer, strcmp(side, "right") == 0 ? buttonRight : buttonLeft,
                   strcmp(command, "press") == 0);
        } else if ((strcmp(command, "down") == 0 || strcmp(command, "up") == 0) &&
                   sscanf(line, "%*s %u", &x) == 1) {
            key(display, &keyboard, x, strcmp(command, "down") == 0);
        } else {
            known = 0;
        }
        printf(known ? "ok\n" : "unknown command\n");
        fflush(stdout);
    }
    zwp_virtual_keyboard_v1_destroy(keyboard.device);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
