// placeholder until the program start-up lands
namespace app {}
