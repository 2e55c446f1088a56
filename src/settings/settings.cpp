// Placeholder translation unit until the folder has code of its own.
namespace settings_placeholder {
int unused = 0;
}
