// Camera-facing quads, one instance per particle.
layout(location = 0) in vec2 corner;         // -1..1 across the quad
layout(location = 1) in vec4 centreAndSize;  // scene position, width
layout(location = 2) in vec4 color;

uniform mat4 viewProjection;
uniform vec3 eye;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
uniform float fogDensity;

out vec2 offset;
out vec4 particleColor;  // fogged

void main() {
  vec3 world = centreAndSize.xyz +
               (cameraRight * corner.x + cameraUp * corner.y) * (0.5 * centreAndSize.w);
  offset = corner;
  // A particle is small: fog from its centre's distance, once per corner.
  vec3 toCentre = centreAndSize.xyz - eye;
  float visibility = exp(-fogDensity * length(toCentre));
  particleColor = vec4(mix(WaterColor(toCentre), color.rgb, visibility), color.a);
  gl_Position = viewProjection * vec4(world, 1.0);
}
