in vec3 ray;

out vec4 fragColor;

void main() {
  fragColor = vec4(WaterColor(ray), 1.0);
}
