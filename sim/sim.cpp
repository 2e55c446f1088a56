// Placeholder translation unit until the folder has code of its own.
namespace sim_placeholder {
int unused = 0;
}
